#include "platform/ui/Application.h"
#include "vardos/core/TDM.h"
#include "vardos/shell/TF4MEN.h"
#include "vardos/FormTable.h"
#include "vardos/core/TFM.h"

#include "platform/db/DbError.h"

int main(int argc, char** argv)
{
    // The embedded browser of the web-links form shares the GUI's GL context.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    ui::Application app(argc, argv);
    app.setApplicationName(QStringLiteral("VARDOS"));

    vardos::TDM module;
    vardos::setDM(&module);
    try {
        module.DataModuleCreate();
    } catch (const db::DbError& e) {
        // Only the server PATH.TXT names holds this company's books.
        return ui::Application::cannotStart(e.message());
    }

    vardos::registerForms();
    vardos::TF4MEN menu;
    if (!menu.FormCreate())
        return 0;
    vardos::TFM reportHost;
    vardos::setFM(&reportHost);
    menu.showMaximized();
    return app.exec();
}
