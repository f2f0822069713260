#include "shell/Session.h"

namespace velmora::shell {

namespace {

Session* g_newest = nullptr;

}  // namespace

Session::Session() : m_before(g_newest)
{
    g_newest = this;
}

Session::~Session()
{
    // Sessions end in the reverse order of their making; one that ends out
    // of turn is taken out of the chain and leaves the newest current.
    if (g_newest == this) {
        g_newest = m_before;
        return;
    }
    for (Session* s = g_newest; s; s = s->m_before)
        if (s->m_before == this) {
            s->m_before = m_before;
            return;
        }
}

Session& Session::current()
{
    if (g_newest)
        return *g_newest;
    static Session defaults;
    return defaults;
}

}  // namespace velmora::shell
