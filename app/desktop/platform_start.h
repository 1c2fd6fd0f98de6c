#pragma once

// Qt ends the program with abort() when its platform cannot start (no
// compositor at WAYLAND_DISPLAY, no X server at -display, a platform that is
// not installed), after several lines of its own. While one of these watches
// stands, Qt's messages are held: a fatal one ends the program with one line
// that gives Qt's reason, and exit status 1. Once the watch goes, the held
// messages are handed on as Qt would have printed them.
namespace yomisuke {

class PlatformStartWatch {
  public:
    explicit PlatformStartWatch(const char* program);
    ~PlatformStartWatch();

    PlatformStartWatch(const PlatformStartWatch&) = delete;
    PlatformStartWatch& operator=(const PlatformStartWatch&) = delete;
};

} // namespace yomisuke
