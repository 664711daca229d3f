#include "platform/ui/WorldTextBlock.h"

#include "platform/data/TypeBuilder.h"
#include "platform/data/FieldCodec.h"

void WorldTextBlock::Describe(TypeBuilder<WorldTextBlock>& type) {
    type.Field("text", &WorldTextBlock::text).Field("colour", &WorldTextBlock::colour);
}
GARAGE_REGISTER_COMPONENT(WorldTextBlock)
