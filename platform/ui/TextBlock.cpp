/*
 * Registers TextBlock as a component type, describing no fields of its own.
 */
#include "platform/ui/TextBlock.h"

#include "platform/core/TypeBuilder.h"

void TextBlock::Describe(TypeBuilder<TextBlock>&) {}
GARAGE_REGISTER_COMPONENT(TextBlock)
