#include "window/look.h"

namespace dolmix {

QFont fontFor(DesignFont design)
{
    for (const FontChoice& choice : fontChoices) {
        if (choice.design != design)
            continue;
        QFont font(QString::fromLatin1(choice.family));
        font.setPixelSize(choice.pixelSize);
        font.setBold(choice.bold);
        // Any sans serif will do where the chosen face is missing; never a serif fallback.
        font.setStyleHint(QFont::SansSerif);
        return font;
    }
    return {};
}

}  // namespace dolmix
