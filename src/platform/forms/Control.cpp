/*
 * Finds the scale and top offset of a control's container. A FormWindow gives its form's units per
 * pixel and its client top. Any other container, or none (qobject_cast yields null), gets screen
 * twips per pixel and no offset.
 */
#include "platform/forms/Control.h"

#include "platform/forms/Form.h"
#include "platform/forms/FormWindow.h"
#include "platform/window/Screen.h"

namespace platform {

double unitsPerPixelX(const QWidget* container)
{
    if (const auto* fw = qobject_cast<const FormWindow*>(container))
        return fw->form().unitsPerPixelX();
    return twipsPerPixelX();
}

double unitsPerPixelY(const QWidget* container)
{
    if (const auto* fw = qobject_cast<const FormWindow*>(container))
        return fw->form().unitsPerPixelY();
    return twipsPerPixelY();
}

int clientTopOffset(const QWidget* container)
{
    if (const auto* fw = qobject_cast<const FormWindow*>(container))
        return fw->clientTop();
    return 0;
}

} // namespace platform
