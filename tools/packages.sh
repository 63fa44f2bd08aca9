# The Debian 12 packages Dolmix needs, sourced by tools/play and tools/check.
# To build the program: compiler, build tools, Qt 6 Widgets. debian/control's Build-Depends
# names these, but for the compiler, which every Debian build has (build-essential), and with
# debhelper; the package job checks that the two agree.
program_build_packages="g++ cmake ninja-build qt6-base-dev qt6-base-dev-tools"
# To build and play: the above, the font the window uses and Qt's Wayland plugin so the game
# runs natively on Wayland sessions as well as on X11.
build_packages="$program_build_packages fonts-dejavu-core qt6-wayland"
# To make and check the Debian package: Debian's tools to make a source package and a fresh
# Debian in a chroot (the package is built there, with build-essential and its Build-Depends
# alone), its checkers, and the tool that runs the package's own tests on the installed game.
debian_packages="dpkg-dev debootstrap git xz-utils devscripts lintian autopkgtest desktop-file-utils appstream file"
# To play a demonstration where no display exists: a virtual X server, a mouse and a camera.
demo_packages="xvfb xauth x11-utils xdotool imagemagick"

# The accessibility bus, a client library for it, and a real screen reader that speaks to nothing.
accessibility_packages="at-spi2-core python3-pyatspi python3-gi orca openbox speech-dispatcher"

# The core as WebAssembly, the page's font subset (woff2 needs brotli, which also writes the page's
# precompressed copies), its pictures resized by the imaging library and packed as WebP; the three
# engines to play the page in, with what drives them: Chromium and WebKitGTK (on a virtual X
# server) through their WebDriver servers, Firefox ESR through the WebDriver BiDi it speaks itself.
web_build_packages="emscripten fonttools python3-brotli fonts-dejavu-core python3-pil webp"
web_packages="$web_build_packages chromium chromium-driver python3-selenium firefox-esr webkit2gtk-driver xvfb xdotool python3-websocket"

# Debian's hardening checker, a real Wayland compositor, and the tool that shows how two builds differ.
distribution_packages="devscripts weston diffoscope-minimal"

# Coverage of the core's tests.
coverage_packages="gcovr"

# To run every test: the above, a second font to fall back on, plus the checkers, the fuzzer's
# compiler and the packaging validators.
test_packages="$build_packages $demo_packages fonts-liberation2 clang libclang-rt-14-dev valgrind libbenchmark-dev desktop-file-utils appstream lintian dpkg-dev file
 $accessibility_packages $web_packages $distribution_packages $coverage_packages"
