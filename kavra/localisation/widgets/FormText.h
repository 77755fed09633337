#pragma once

#include <QString>

class QObject;
class QWidget;

namespace kavra {

class clsLocaliser;

// Controls in a control array carry their index in this dynamic property; the
// language files address them by window name, control name and index.
inline constexpr char ControlIndexProperty[] = "controlIndex";

// Sets the caption of `form` and the texts of all its controls from the
// control texts; controls without an entry keep their designed texts.
void SetFormText(const clsLocaliser& localiser, QWidget* form);

// With a non-empty `newCaption`, gives the control that caption and fits its
// width to it; otherwise applies the control text entry with `index`. A tab
// widget takes `index` as the tab number; a null control means the window.
void SetControlText(const clsLocaliser& localiser, QWidget* form, QObject* control, int index,
                    bool resizeToFit, const QString& newCaption = QString());

} // namespace kavra
