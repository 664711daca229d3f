/*
 * Registers the world text component and exposes its string and colour as fields.
 */
#include "platform/ui/WorldTextBlock.h"

#include "platform/core/TypeBuilder.h"

void WorldTextBlock::Describe(TypeBuilder<WorldTextBlock>& type) {
    type.Field("text", &WorldTextBlock::text).Field("colour", &WorldTextBlock::colour);
}
GARAGE_REGISTER_COMPONENT(WorldTextBlock)
