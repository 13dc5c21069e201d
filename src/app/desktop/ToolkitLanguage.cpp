/*
 * Loads Qt's Japanese translation of its base library from Qt's installed translations folder and
 * installs it for the whole application.
 */
#include "app/desktop/ToolkitLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace viewer::desktop {

void InstallToolkitTranslation(QCoreApplication& application)
{
    auto* translator = new QTranslator(&application);
    // When the file cannot be loaded, the translator is deleted and Qt keeps its own texts.
    if (translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace viewer::desktop
