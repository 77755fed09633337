#include "app/DefaultProgram.h"

#include "app/AppContext.h"
#include "files/PathNames.h"
#include "platform/Platform.h"
#include "prompts/Prompter.h"

namespace kavra {

void OpenWithDefaultProgram(AppContext& context, const QString& path)
{
    const int result = context.platform.openWithDefaultProgram(path);
    if (result > 32)
        return;
    if (result == openresult::NoAssociation)
        context.localiser.DisplayMessage(Message::NoOpenerForType, Extension(path), msgbox::Exclamation);
    else if (result == openresult::FileNotFound)
        context.localiser.DisplayMessage(Message::FileNotFound, path, msgbox::Exclamation);
    else
        context.localiser.DisplayMessage(Message::FileNotOpened, path, msgbox::Exclamation);
}

} // namespace kavra
