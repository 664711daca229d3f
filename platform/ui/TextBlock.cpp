#include "platform/ui/TextBlock.h"

#include "platform/data/TypeBuilder.h"

void TextBlock::Describe(TypeBuilder<TextBlock>&) {}
GARAGE_REGISTER_COMPONENT(TextBlock)
