// Compiled into each program and test that links kavra_online: its
// transport is the one linked in, found without loading a library.
#include <QtPlugin>

Q_IMPORT_PLUGIN(CurlTransport)
