// pagetool: reads, writes, lays out and renders a page from the command
// line, for tests and for looking at what the editor makes of a page.
#include <cstdio>
#include <cstring>
#include <string>

namespace {

void PrintUsage(std::FILE* out)
{
    std::fputs(
        "usage: pagetool COMMAND ARGS\n"
        "\n"
        "commands:\n"
        "  --help                     show this text\n"
        "  roundtrip IN OUT           read the page IN and write it back to OUT\n"
        "  tree IN                    print the element tree of IN\n"
        "  layout IN WIDTH            lay IN out at WIDTH pixels and print the lines\n"
        "  render IN WIDTH OUT.png    paint IN at WIDTH pixels into a PNG picture\n",
        out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        PrintUsage(stdout);
        return argc < 2 ? 2 : 0;
    }
    std::fprintf(stderr, "pagetool: command \"%s\" is not available yet\n", argv[1]);
    return 2;
}
