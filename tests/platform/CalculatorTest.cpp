#include "platform/ui/Calculator.h"

#include <gtest/gtest.h>

namespace {

struct Keys {
    const char* pressed;
    const char* shown;
};

void PrintTo(const Keys& k, std::ostream* os) { *os << '"' << k.pressed << '"'; }

class CalculatorKeys : public ::testing::TestWithParam<Keys> {};

TEST_P(CalculatorKeys, ShowsResult)
{
    ui::Calculator c;
    for (const char* k = GetParam().pressed; *k; ++k)
        c.press(QLatin1Char(*k));
    EXPECT_EQ(c.display(), QLatin1String(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, CalculatorKeys,
    ::testing::Values(Keys{"", "0"}, Keys{"12+30=", "42"}, Keys{"2+3*4=", "20"}, Keys{"10/4=", "2,5"},
                      Keys{"0,1+0,2=", "0,3"}, Keys{"7-9=", "-2"}, Keys{"12<", "1"},
                      // An operator after an operator replaces it.
                      Keys{"5+-2=", "3"},
                      // Division by zero shows an error until cleared.
                      Keys{"1/0=", "Hata"}, Keys{"1/0=5", "Hata"}, Keys{"1/0=C5", "5"},
                      // A result goes on into the next operation.
                      Keys{"6*7=+1=", "43"}));

} // namespace
