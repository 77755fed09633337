// The player's library is linked into the tests and found without loading a file.
#include <QtPlugin>

Q_IMPORT_PLUGIN(MultimediaPlayerLibrary)
