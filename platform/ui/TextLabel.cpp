/*
 * Registers TextLabel as a component type, describing no fields of its own.
 */
#include "platform/ui/TextLabel.h"

#include "platform/core/TypeBuilder.h"

void TextLabel::Describe(TypeBuilder<TextLabel>&) {}
GARAGE_REGISTER_COMPONENT(TextLabel)
