// The couch mode as a library of its own, which Kavra loads the first time
// the couch mode is shown.

#include "app/AppContext.h"
#include "shell/Couch.h"
#include "shell/TvCouch.h"

#include <QObject>

namespace kavra {

class CouchModePlugin : public QObject, public CouchLibrary {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KAVRA_COUCH_LIBRARY_IID)
    Q_INTERFACES(kavra::CouchLibrary)

public:
    std::unique_ptr<Couch> make(AppContext& context) override
    {
        return std::make_unique<TvCouch>(context, TvMode::Setup::ForFolders(context.sharedDataFolder, context.gstrAppPath));
    }
};

} // namespace kavra

#include "CouchModePlugin.moc"
