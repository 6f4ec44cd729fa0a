#pragma once

namespace vardos {

// Voucher class (HTIP2), stored with every row of a voucher. The opening
// and closing vouchers the program generates are the classes from
// GENERATED_CLASSES up; every list and book that leaves them out, or words
// them apart, goes by this stored class, never by the number.
enum VoucherClass { OrdinaryVoucher = 1, OpeningVoucher = 101, ClosingVoucher = 102 };
constexpr int GENERATED_CLASSES = 100;

} // namespace vardos
