/*
 * Passes the frame's path to the object's image, found on the first draw; without an image nothing
 * is drawn.
 */
#include "screens/widgets/FrameAnimation.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

void FrameAnimation::ShowFrame(int index) {
    if (!_image) _image = gameObject().GetComponent<engine::ui::Image>();
    if (engine::ui::Image* image = _image.Get())
        image->SetSprite(SpriteFrames[static_cast<std::size_t>(index)]);
}
