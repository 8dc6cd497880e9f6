// Log lines of the default logger, kept in memory for the tests.
#pragma once

#include <string>
#include <vector>

namespace pipeline_test {

void installLogCapture();
std::vector<std::string> takeLogLines();
bool logged(const std::vector<std::string>& lines, const std::string& text);

} // namespace pipeline_test
