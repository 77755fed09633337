#pragma once

#include <QString>
#include <QStringList>
#include <QtPlugin>

#include <functional>
#include <memory>

namespace kavra {

class AppContext;

// The couch mode as the desk sees it. The desk window starts without Qt
// Quick and SDL: the couch mode is made by its own library, loaded the first
// time it is shown.
class Couch {
public:
    virtual ~Couch() = default;

    // Full screen in front of the desk, with the controllers taken back.
    virtual void show() = 0;
    // Hidden; the desk's own launches have the controllers to themselves.
    virtual void hide() = 0;
    // Called when Back leaves the systems screen.
    virtual void onLeave(std::function<void()> leave) = 0;
    // Why the gamepads cannot be used; empty when they can.
    virtual QString gamepadProblem() = 0;
    // Kavra's message on the TV, answered with the controllers; the button pressed.
    virtual int tell(const QString& title, const QString& text, const QStringList& buttons, int defaultButton) = 0;
};

// What the couch mode's library offers.
class CouchLibrary {
public:
    virtual ~CouchLibrary() = default;

    // The couch mode over the context's catalogue, with the shipped theme of
    // its shared data and the settings of its application folder.
    virtual std::unique_ptr<Couch> make(AppContext& context) = 0;
};

} // namespace kavra

#define KAVRA_COUCH_LIBRARY_IID "org.kavra.Kavra.CouchLibrary/1"
Q_DECLARE_INTERFACE(kavra::CouchLibrary, KAVRA_COUCH_LIBRARY_IID)
