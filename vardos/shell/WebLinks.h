#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace vardos {

// A button of the main menu's web-link panel: its caption, the address the
// web form opens (host and path, no scheme) and the form's mode (0 fixed
// address, 1 free browsing).
struct WebLink {
    QString caption;
    QString address;
    int mode = 0;
};

// Buttons 1-10; button 7 names the exchange rates of the given year.
QList<WebLink> fixedWebLinks(const QString& year);

// Button 11 from "WEB.TXT" of the current directory: line 1 its caption,
// line 2 its address, both trimmed; nothing when the file is missing or
// line 1 is blank.
std::optional<WebLink> customWebLink();

} // namespace vardos
