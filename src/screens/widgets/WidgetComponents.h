#pragma once

/// Registers the panel widget component types templates may name: "UIMsgHint", "UIHint",
/// "AllUIMask", "BtnClickSound", "FrameAnimation", "SpriteFrameAnimation", "UICompatibility",
/// "SwitchToggle" and "UIGallery". Once per process; later calls do nothing.
void RegisterWidgetComponents();
