// Text from a file made safe to print on a terminal: printable ASCII stays as
// it is, a backslash becomes "\\" and every other byte (control characters,
// escape sequences, bytes of other encodings) becomes "\xHH", so a hostile
// file cannot move the cursor, retitle the window or hide what it holds.
#pragma once

#include <string>
#include <string_view>

std::string escapeForTerminal(std::string_view raw);
