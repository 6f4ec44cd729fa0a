#pragma once

#include "platform/report/PageReport.h"
#include "platform/ui/FormBase.h"

#include <QDate>

class QDateEdit;
class QHBoxLayout;
class QLineEdit;
class QPushButton;

namespace db { class ResultSet; }
namespace ui { struct GridColumn; }

namespace ortavi {

// What the four stay and revenue lists share: the caption, the date field
// ME1 with its calendar Picker1, the buttons EKRAN (show), YAZICI (the
// report's preview) and CIKIS "GERİ", and the hidden page report QR1 headed
// by the workplace lines LKUR and LKUR1 and shown through its preview.
class ListFrame : public ui::FormBase {
    Q_OBJECT
public:
    QLineEdit* ME1;
    QDateEdit* Picker1;
    QPushButton* EKRAN;
    QPushButton* YAZICI;
    QPushButton* CIKIS;
    report::PageReport QR1;
    QString LKUR;
    QString LKUR1;

    // Handlers of the three buttons; GERİ closes the form unless a list
    // says otherwise.
    virtual void EKRANClick() = 0;
    virtual void YAZICIClick() = 0;
    virtual void CIKISClick();

    // Closing the window is GERİ.
    void reject() override;

protected:
    // A masked date field unless the list takes plain text.
    ListFrame(QWidget* parent, const QString& shortName, const QString& gap, const QString& title,
              bool maskedDate = true);

    // The bar most lists put on top: "Tarih", the date and the calendar,
    // then the buttons; a list adds its own widgets before the buttons.
    QHBoxLayout* dateBar(const QList<QWidget*>& more = {});

    // A date field read as a date; text that is not one stops the handler
    // with a message.
    static QDate dateOf(const QLineEdit* field);
    QDate date() const { return dateOf(ME1); }
    // A field's text set to today, and the calendar with it.
    void showToday();

    // A read-only total, right-aligned.
    static QLineEdit* totalField(QWidget* parent, const char* name, int width = 130);

    // Keys of the fields a list watches (ME1 always): true when taken.
    void watchKeys(QWidget* field);
    virtual bool fieldKeyDown(QWidget* field, int key) = 0;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The report. A column of the detail band with its head; an empty head
    // or field leaves that part out, a head can be wider than its column.
    struct ReportColumn {
        QString field;
        QString head;
        double x = 0, width = 0;
        report::Align align = report::Align::Left;
        double headWidth = 0; // 0: the column's width
    };
    // Reads the workplace and lays out the top of the report's first page:
    // the workplace lines, the title (the report's name too), the date line
    // and a list's own texts.
    void QR1Heading(const QString& title, const QString& dateCaption, const QString& dateText,
                    const QList<report::BandText>& more = {});
    void QR1Columns(const QList<ReportColumn>& columns);
    // The summary after the last row: a rule, then the texts.
    void QR1Summary(const QList<report::BandText>& texts);
    // Summary lines of label and value, one under the other from y down.
    static QList<report::BandText> summaryLines(double x, double y, double labelWidth, double valueWidth,
                                                const QStringList& labels, const QStringList& values);
    // The rows for the report, with the texts of calculated grid columns
    // as fields of their own.
    static report::Dataset reportRows(const db::ResultSet& rows, const QList<ui::GridColumn>& calculated = {});
    // Lays the report out and shows its preview, from which the user prints.
    void QR1Preview();

    // Amount columns of the grids and the reports show the stored value
    // with "," as decimal mark and no grouping.
    static const QString StoredAmount;
};

} // namespace ortavi
