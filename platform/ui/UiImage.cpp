/*
 * Registers fillAmount and clamps it on reading, so a stored 1.2 reads as 1.
 */
#include "platform/ui/UiImage.h"

#include "platform/core/TypeBuilder.h"

#include <algorithm>

void UiImage::Describe(TypeBuilder<UiImage>& type) { type.Field("fillAmount", &UiImage::fillAmount); }
GARAGE_REGISTER_COMPONENT(UiImage)

float UiImage::FilledFraction() const { return std::clamp(fillAmount, 0.0f, 1.0f); }
