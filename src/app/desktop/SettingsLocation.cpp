/*
 * Builds the settings paths from the name Qt holds for the application: a folder of that name
 * under the per-user generic configuration folder, made on the spot, with the .ini file of the
 * same name inside it.
 */
#include "app/desktop/SettingsLocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace viewer::desktop {

QString ApplicationNameOfExecutable()
{
    // completeBaseName drops only the last suffix, so "viewer.bin" gives "viewer".
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

SettingsLocation ComputeSettingsLocation()
{
    SettingsLocation location;
    location.m_strAppName = QCoreApplication::applicationName();
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString folder = base + "/" + location.m_strAppName + "/";
    QDir().mkpath(folder);
    location.m_strIniPath = folder + location.m_strAppName + ".ini";
    return location;
}

} // namespace viewer::desktop
