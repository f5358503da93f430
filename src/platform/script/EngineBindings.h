#pragma once
// The engine's classes for scripts, under host.engine: the math value types and the scene handles.
#include "platform/script/BindingTable.h"

namespace script {

void RegisterEngineBindings(BindingTable& table);
// Graphic, Image, RawImage and Text (UiGraphicBindings.cpp); RegisterEngineBindings calls it.
void BindUiGraphics(BindingTable& table);
// Input, the event system, the widgets and the rest of RectTransformUtility (UiEventBindings.cpp).
void BindUiEvents(BindingTable& table);
// Integer vectors, rectangles and boxes, ranges and byte colours (ValueBindings.cpp).
void BindValues(BindingTable& table);

}  // namespace script
