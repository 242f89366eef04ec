#pragma once
// The subcommands of kwadratorium-tool. Each gets the arguments after its name and returns the
// exit code, or kUsageError when the arguments do not fit, for which main prints the usage text.
#include <string>
#include <vector>

namespace kw::tool {

constexpr int kUsageError = 2;

using Args = std::vector<std::string>;

int Generate(const Args& args);
int Show(const Args& args);

}  // namespace kw::tool
