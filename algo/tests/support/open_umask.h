// A umask of 0 for as long as the object lives, so a test sees the rights the code
// sets itself rather than what a strict umask leaves of them.
#pragma once

#include <sys/stat.h>

namespace algo_test {

class OpenUmask {
public:
    OpenUmask() : m_saved(::umask(0)) {}
    ~OpenUmask() { ::umask(m_saved); }
    OpenUmask(const OpenUmask&) = delete;
    OpenUmask& operator=(const OpenUmask&) = delete;

private:
    mode_t m_saved;
};

} // namespace algo_test
