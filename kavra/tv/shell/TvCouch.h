#pragma once

#include "shell/Couch.h"
#include "shell/CouchCatalogue.h"

namespace kavra {

// The couch mode of kavra/tv behind the desk's Couch: what its library
// makes, and what a test that links it makes itself.
class TvCouch : public Couch {
public:
    TvCouch(AppContext& context, TvMode::Setup setup);

    CouchMode& mode() { return m_mode; }

    void show() override;
    void hide() override;
    void onLeave(std::function<void()> leave) override;
    QString gamepadProblem() override;
    int tell(const QString& title, const QString& text, const QStringList& buttons, int defaultButton) override;

private:
    CouchMode m_mode;
};

} // namespace kavra
