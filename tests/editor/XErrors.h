#pragma once

namespace velmorafx::test
{
// The test display has no window manager, whose window hints the framework sets anyway when a
// window opens; the server's complaints about them are no fault of the panel and end no test.
void ignoreXErrors();
} // namespace velmorafx::test
