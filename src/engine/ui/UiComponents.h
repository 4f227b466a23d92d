#pragma once
#include "engine/assets/FieldReader.h"

namespace engine::ui {

class RectTransform;

/// Registers every UI component type with the component registry so templates can carry them:
/// RectTransform (becomes the object's transform), Canvas, CanvasScaler, GraphicRaycaster, CanvasGroup,
/// Image, Text, Button, Toggle, ToggleGroup, Slider, ScrollRect, RectMask2D, Mask, HorizontalLayoutGroup,
/// VerticalLayoutGroup, LoopListView, LoopListViewItem, EventSystem, StandaloneInputModule.
void RegisterUiComponents();

/// Reads rect fields (anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta).
void ReadRectFields(RectTransform& rect, const FieldReader& fields);

}  // namespace engine::ui
