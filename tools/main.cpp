// kwadratorium-tool: the game's core from the command line, without a window.
#include <cstdio>
#include <string>

#include "tools/output.h"
#include "tools/tool.h"

namespace {

struct Command {
  const char* name;
  int (*run)(const kw::tool::Args&);
  const char* arguments;
};

constexpr Command kCommands[] = {
    {"generate", kw::tool::Generate, "--seed S --clues N [--count G] [--stats]"},
    {"show", kw::tool::Show, "FILE"},
};

void PrintUsage(std::FILE* out) {
  std::fputs("usage:\n", out);
  for (const Command& c : kCommands) {
    std::fprintf(out, "  kwadratorium-tool %s %s\n", c.name, c.arguments);
  }
  std::fputs("  kwadratorium-tool --help | --version\n", out);
}

int Usage() {
  PrintUsage(stderr);
  return kw::tool::kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string name = argv[1];
  if (argc == 2 && name == "--version") {
    kw::tool::PrintF("kwadratorium-tool %s\n", KW_VERSION);
    return kw::tool::CloseOutput() ? 0 : 1;
  }
  if (argc == 2 && name == "--help") {
    PrintUsage(stdout);
    return kw::tool::CloseOutput() ? 0 : 1;
  }
  for (const Command& c : kCommands) {
    if (name != c.name) continue;
    const int code = c.run(kw::tool::Args(argv + 2, argv + argc));
    if (code == kw::tool::kUsageError) return Usage();
    return kw::tool::CloseOutput() ? code : 1;
  }
  return Usage();
}
