/*
 * Shows the backup settings in six boxes and saves them or takes a backup from them. open fills
 * the boxes from the stored row; YEDEK_YAZ and takeBackup both read them back through YEDEK_TRIM,
 * so either one works on the same normalised values and stops when that refuses. Focus events
 * reach eventFilter, which shows the hint of the box in use, and keys reach boxKey through the
 * FocusChain. The boxes themselves hold the state: nothing typed is stored until YEDEK_YAZ runs.
 */
#include "platform/ui/BackupPanel.h"

#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FocusChain.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/Widgets.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ui {

BackupPanel::BackupPanel(QWidget* parent, const char* name) : QFrame(parent)
{
    setObjectName(QLatin1String(name));
    setFrameShape(QFrame::StyledPanel);
    resize(624, 406);
    QLabel* title = label(this, "LBASLIK", QStringLiteral("[   YEDEKLEME   TANITIMLARI   ]"), QRect(16, 12, 400, 24));
    title->setStyleSheet(QStringLiteral("font-weight: bold"));
    YEDEKAL = button(this, "YEDEKAL", QStringLiteral("Yedek al "), QRect(470, 10, 130, 30));
    // Each row carries the addresses of the members it fills, so the loop below creates the box
    // and its hint and sets both pointers. The order of the rows is also the order on the panel
    // and in the focus ring. A new box needs a row here and an entry in hintOf, LORSIL,
    // YEDEK_GOSTER and YEDEK_TRIM.
    const struct {
        QLineEdit** edit;
        const char* name;
        QString text;
        int width;
        QLabel** hint;
        const char* hintName;
        QString hintText;
    } edits[] = {
        {&DEVY, "DEVY", QStringLiteral("Yedek ( E,h )"), 0, &LSEH1, "LSEH1", QStringLiteral("---->  E,H ")},
        {&DET, "DET", QStringLiteral("Yedekleme türü"), 0, &LSEH2, "LSEH2", QStringLiteral("--->  1.Firma  2.Klasör")},
        {&DBDRV, "DBDRV", QStringLiteral("DB drive"), 5, &Lor1, "Lor1", QStringLiteral("Örnek :   C,D,E,F,G,H ")},
        {&DBYER, "DBYER", QStringLiteral("DB klasör"), 40, &Lor2, "Lor2",
         QStringLiteral("Örnek :   C:\\MySql\\Data\\      f1 >> kopye")},
        {&DYDRV, "DYDRV", QStringLiteral("Yedek drive"), 5, &Lor3, "Lor3", QStringLiteral("Örnek :   C,D,E,F,G,H ")},
        {&DYYER, "DYYER", QStringLiteral("Yedek klasör"), 40, &Lor4, "Lor4",
         QStringLiteral("Örnek :   D:\\Yedek\\       f1 >> kopye")},
    };
    // Rows stand 40 pixels apart, so the six boxes lie at 60, 100, 140, 180, 220 and 260. Those of
    // width 40 or more are drawn 230 pixels wide, the others 60.
    int top = 60;
    QList<QWidget*> ring;
    for (const auto& e : edits) {
        label(this, "", e.text, QRect(16, top, 120, 24));
        *e.edit = field(this, e.name, e.width);
        (*e.edit)->setGeometry(140, top, e.width >= 40 ? 230 : 60, 24);
        *e.hint = label(this, e.hintName, e.hintText, QRect(380, top, 236, 24));
        (*e.hint)->setStyleSheet(QStringLiteral("color: red"));
        (*e.edit)->installEventFilter(this);
        ring << *e.edit;
        top += 40;
    }
    DET->setMaxLength(4);
    auto* chain = new FocusChain(this, ring, true);
    chain->onKey = [this](QWidget* box, int key) { return boxKey(box, key); };
}

// Showing and normalising the row.

void BackupPanel::open(db::Connection& main)
{
    // The hints are hidden before the focus is set, since the FocusIn of DEVY shows its own hint,
    // which LORSIL would otherwise hide again.
    LORSIL();
    YEDEK_GOSTER(main);
    DEVY->setFocus();
}

void BackupPanel::YEDEK_GOSTER(db::Connection& main)
{
    db::Query Q11(main, QStringLiteral("Select * from PAR8YEDEK where PRKEY=1 order by PRKEY "));
    Q11.open();
    // Only a stored 1 reads as "E"; any other number shows as "H".
    DEVY->setText(Q11.integer(QStringLiteral("PRYEDVY")) == 1 ? QStringLiteral("E") : QStringLiteral("H"));
    DET->setText(QString::number(Q11.integer(QStringLiteral("PRYEDTUR"))));
    DBDRV->setText(Q11.text(QStringLiteral("PRDBDRV")).trimmed());
    DBYER->setText(Q11.text(QStringLiteral("PRDBYER")).trimmed());
    DYDRV->setText(Q11.text(QStringLiteral("PRYEDDRV")).trimmed());
    DYYER->setText(Q11.text(QStringLiteral("PRYEDYER")).trimmed());
}

// Writes the normalised values back into the boxes as it goes, so the user sees what will be used,
// even when the kind is then refused.
std::optional<db::BackupRow> BackupPanel::YEDEK_TRIM()
{
    QString onOff = DEVY->text().trimmed().toUpper();
    // Whatever is not "E" after trimming and upper-casing turns backups off: "e" gives "E", while
    // "x" or an empty box gives "H".
    if (onOff != QStringLiteral("E"))
        onOff = QStringLiteral("H");
    DEVY->setText(onOff);
    DET->setText(DET->text().trimmed());
    // An empty kind counts as 1 (Firma), so the check below refuses only text such as "1a" or
    // "1,5".
    if (DET->text().isEmpty())
        DET->setText(QStringLiteral("1"));
    for (QLineEdit* e : {DBDRV, DBYER, DYDRV, DYYER})
        e->setText(e->text().trimmed());
    bool whole = false;
    const int kind = DET->text().toInt(&whole);
    if (!whole) {
        Dialogs::error(QStringLiteral("Yedekleme türü sayı olmalı  ( 1.Firma  2.Klasör ) : \"%1\"").arg(DET->text()));
        DET->setFocus();
        return std::nullopt;
    }
    db::BackupRow row;
    row.on = onOff == QStringLiteral("E");
    row.kind = kind;
    row.dataDrive = DBDRV->text();
    row.dataFolder = DBYER->text();
    row.backupDrive = DYDRV->text();
    row.backupFolder = DYYER->text();
    return row;
}

bool BackupPanel::YEDEK_YAZ(db::Connection& main)
{
    const std::optional<db::BackupRow> row = YEDEK_TRIM();
    if (!row)
        return false;
    // The db:: is needed: the bare name would find this member function, not the one that stores
    // the row.
    db::YEDEK_YAZ(main, *row);
    return true;
}

// The dump reads through the server, so the program's connection stays
// open throughout.
QString BackupPanel::takeBackup(const QString& database, const db::ServerLogin& login, const QDate& today,
                                const QStringList& dataDatabases)
{
    // Works from the boxes, not from the stored row, so changes not yet saved take part in the
    // backup.
    const std::optional<db::BackupRow> row = YEDEK_TRIM();
    if (!row)
        return {};
    if (!row->on) {
        Dialogs::message(QStringLiteral("Dikkat :   Yedekleme (E,H) ....  KAPALI  "));
        return {};
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const QString failure = db::YEDEKAL(*row, database, login, today, dataDatabases);
    // The normal cursor is back before an error box can open.
    QGuiApplication::restoreOverrideCursor();
    if (!failure.isEmpty()) {
        Dialogs::error(failure);
        return {};
    }
    // Only the folder's name is wanted here. It is worked out from the same kind, backup folder,
    // database and `today` that the dump was given, so both must keep using the same values.
    db::BackupSettings settings;
    settings.kind = row->kind;
    settings.backupFolder = db::TERSBOLU_KONTROL(row->backupFolder);
    return db::DailyBackup::targetFolder(settings, database, today);
}

// Keys and hints.

void BackupPanel::LORSIL()
{
    for (QLabel* l : {LSEH1, LSEH2, Lor1, Lor2, Lor3, Lor4})
        l->hide();
}

QLabel* BackupPanel::hintOf(QObject* box) const
{
    // The two lists go in pairs by position, so they must keep the same order and length. An
    // object that is none of the boxes gives null.
    const QList<QObject*> boxes{DEVY, DET, DBDRV, DBYER, DYDRV, DYYER};
    const QList<QLabel*> hints{LSEH1, LSEH2, Lor1, Lor2, Lor3, Lor4};
    const int i = boxes.indexOf(box);
    return i >= 0 ? hints[i] : nullptr;
}

bool BackupPanel::boxKey(QWidget* box, int key)
{
    if (key == vk::F(5) || key == vk::Escape) {
        // The key counts as handled even when no onLeave has been set.
        if (onLeave)
            onLeave();
        return true;
    }
    // F1 replaces the whole text of a folder box with the example its hint shows. Both boxes
    // compared here are QLineEdits, which is what makes the cast below valid.
    if (key == vk::F1 && (box == DBYER || box == DYYER)) {
        static_cast<QLineEdit*>(box)->setText(box == DBYER ? QStringLiteral("C:\\MySql\\Data\\")
                                                           : QStringLiteral("D:\\Yedek\\"));
        return true;
    }
    return false;
}

bool BackupPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (QLabel* hint = hintOf(watched)) {
        if (event->type() == QEvent::FocusIn)
            hint->show();
        else if (event->type() == QEvent::FocusOut)
            LORSIL();
    }
    // Focus events are only watched, not consumed: the box still gets them and draws its cursor as
    // usual.
    return QFrame::eventFilter(watched, event);
}

} // namespace ui
