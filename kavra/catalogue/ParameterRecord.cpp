#include "catalogue/ParameterRecord.h"

namespace kavra {

void ParameterRecord::SetDefaultOption(int index)
{
    for (int i = 0; i < Options.size(); ++i)
        Options[i].booDefault = (i == index);
}

} // namespace kavra
