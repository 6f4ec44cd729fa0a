#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;
class QLineEdit;

namespace vardos {

// The hidden access box of the menus: "Yetki :" and a masked field. Enter
// compares the trimmed text with the access codes (in the main menu after
// turning its ASCII letters into capitals); a wrong code leaves the box
// open. Esc gives up.
class AccessBox : public QWidget {
    Q_OBJECT
public:
    enum class Letters { AsTyped, Capitals };

    AccessBox(QWidget* parent, QStringList codes, Letters letters);

    // Shows the box with an empty field and the focus in it.
    void open();
    bool matches(const QString& typed) const;

    QLabel* LYETKI;
    QLineEdit* UYETKI;

signals:
    void accepted();
    void cancelled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStringList m_codes;
    Letters m_letters;
};

// The access codes of the year-end carry-forward (main menu) and of the
// free statements (services menu).
QStringList yearEndCodes();
QStringList freeStatementCodes();

} // namespace vardos
