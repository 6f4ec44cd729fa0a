#include "ortavi/core/TDM.h"
#include "ortavi/core/TFM.h"
#include "ortavi/forms/FormTable.h"
#include "ortavi/forms/TFEVANA.h"
#include "platform/db/DbError.h"
#include "platform/ui/Application.h"

int main(int argc, char** argv)
{
    // The embedded browser needs shared GL contexts, set before the application.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    ui::Application app(argc, argv);
    app.setApplicationName(QStringLiteral("ORTAVI"));

    // The main menu is created first; its creation touches no database.
    ortavi::registerForms();
    ortavi::TFEVANA menu;
    if (!menu.FormCreate())
        return 0;

    ortavi::TDM module;
    ortavi::setDM(&module);
    try {
        module.DataModuleCreate();
    } catch (const db::DbError& e) {
        // Only the server PATH.TXT names holds this house's books.
        return ui::Application::cannotStart(e.message());
    }

    // The report host of the invoice comes third.
    ortavi::TFM reportHost;
    ortavi::setFM(&reportHost);

    menu.showMaximized();
    return app.exec();
}
