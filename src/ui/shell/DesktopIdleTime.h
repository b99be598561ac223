#pragma once
// How long the desktop session has had no keyboard or pointer input. Asked first of the
// session's screen saver over D-Bus (org.freedesktop.ScreenSaver, as KDE answers it, or
// GNOME's idle monitor), else of the X server's screen saver extension. A source that fails
// is not asked again; with none left (a Wayland session without either service) the idle
// time is unknown and nobody is marked away.
#include <optional>

#include <QtGlobal>

class DesktopIdleTime {
  public:
    std::optional<qint64> idleMilliseconds();

  private:
    enum Source { ScreenSaverService, GnomeIdleMonitor, X11Extension, NoSource };
    std::optional<qint64> ask(Source source) const;
    Source source_ = ScreenSaverService;
};
