#pragma once
// The installer's job, done by the program on its first start: the install directory is
// filled from the shipped assets (never overwriting a user's file), the installer key gets
// "InstallDir" and the settings key "dictpath".
#include <QString>

class Settings;

// The install directory of this user: <data>/Quillbury/Kelpy/
QString defaultInstallDir();

// Copies what is missing from assetsDir into installDir and records both keys.
// Returns false when the install directory cannot be created.
bool installFirstStart(Settings& settings, const QString& installDir, const QString& assetsDir);
