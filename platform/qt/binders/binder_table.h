#pragma once

#include "platform/forms/control.h"

namespace kelmora::qt {

class WidgetBinder;

// The binder of each control kind; null for kinds without a widget (timers,
// common dialogs).
const WidgetBinder* widgetBinder(forms::ControlKind kind);

}  // namespace kelmora::qt
