// dolmix-place: where a control of the window lies on the screen, for scripts that drive the real
// program with a real mouse, taken from the design table as the window itself takes it.
#include "board/design.h"

#include <cstdio>
#include <string_view>

namespace {

using namespace dolmix;

int usage()
{
    std::fputs("usage: dolmix-place --window | NAME...\n"
               "--window prints the window's client area on the screen as it opens, WIDTHxHEIGHT+X+Y;\n"
               "each NAME (Command1, Label3, hv1, ...) prints the screen point at the control's centre, X Y.\n",
               stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return usage();
    const PixelRect client = toPixels(clientArea);
    if (argc == 2 && std::string_view(argv[1]) == "--window") {
        std::printf("%dx%d+%d+%d\n", client.width, client.height, client.left, client.top);
        return 0;
    }
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] == '-')
            return usage();
        const auto id = findControl(argv[i]);
        if (!id) {
            std::fprintf(stderr, "dolmix-place: no control is called %s\n", argv[i]);
            return 2;
        }
        const PixelPoint centre = centreOf(*id);
        std::printf("%d %d\n", client.left + centre.x, client.top + centre.y);
    }
    return 0;
}
