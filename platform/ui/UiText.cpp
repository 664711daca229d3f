/*
 * Registers the text component and exposes its string as "text".
 */
#include "platform/ui/UiText.h"

#include "platform/core/TypeBuilder.h"

void UiText::Describe(TypeBuilder<UiText>& type) { type.Field("text", &UiText::text); }
GARAGE_REGISTER_COMPONENT(UiText)
