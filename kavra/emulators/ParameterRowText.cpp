#include "emulators/ParameterRowText.h"

#include "app/AppContext.h"
#include "launch/CommandComposer.h"

namespace kavra {

QString ParameterRowText::ValueColumn(const ParameterRecord& parameter)
{
    const bool advanced = parameter.bytType == ptAdvancedSwitch || parameter.bytType == ptAdvancedConfigEntry;
    if (!advanced || !CommandComposer::IsConfigured(parameter))
        return parameter.strParameter;
    if (parameter.bytAdvancedKind == advancedkindDistinctSet) {
        for (const ParameterOption& option : parameter.Options) {
            if (option.booDefault)
                return u'[' + option.strValue + u']';
        }
        return QStringLiteral("[No default]");
    }
    if (parameter.bytAdvancedKind == advancedkindRange) {
        const QString value = parameter.bytValueKind == valuekindFloatingPoint
            ? CommandComposer::FormatDecimal(parameter.sngDefault)
            : QString::number(double(parameter.sngDefault));
        return u'[' + parameter.strRangeParameter + value + u']';
    }
    return parameter.strParameter;
}

QStringList ParameterRowText::Columns(const AppContext& context, const ParameterRecord& parameter)
{
    const auto& texts = context.localiser;
    const QString defaultText = parameter.bytType == ptGlobalFunction ? texts.RuntimeTextItem(9)
        : parameter.booDefault                                       ? texts.RuntimeTextItem(7)
                                                                     : texts.RuntimeTextItem(8);
    return {parameter.ShownName(),
            ValueColumn(parameter), context.catalogue.gstrParameterTypes.value(parameter.bytType),
            parameter.intGroup == 0 ? QString() : QString::number(parameter.intGroup), defaultText};
}

} // namespace kavra
