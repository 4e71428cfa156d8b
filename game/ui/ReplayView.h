#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lf {
class Image;
class Text;
class Transform;
}  // namespace lf

/// The kill cam's screen over the level-end view: a full-screen panel that shows the replay of
/// the level's lethal hits. A horizontal drag sets the playback speed (right faster, left
/// slower, between the kill cam's minimum and maximum); a tap closes it. While it shows, the
/// level-end view's own picture is hidden, and comes back as it was.
class ReplayView : public lf::Component {
public:
    /// The current speed ("1x", "4x", "1/16x").
    lf::Ref<lf::Text> speedText;

    /// Starts the replay and shows the panel; false when the kill cam holds no hit.
    bool Open();
    /// Ends the replay and hides the panel.
    void Close();
    bool isOpen() const { return open_; }
    /// The speed as the panel writes it.
    static std::string SpeedLabel(float speed);

    void Update() override;
    void OnDestroy() override;

private:
    void Hide(bool hidden);

    bool open_ = false;
    int openedFrame_ = -1;
    /// A press that began while the panel showed: where, and the speed then.
    bool pressed_ = false;
    bool dragged_ = false;
    glm::vec2 pressAt_{0.0f};
    float pressSpeed_ = 1.0f;
    /// What Hide changed: the sibling rects' scales and the parent's backdrop.
    std::vector<std::pair<lf::Ref<lf::Transform>, glm::vec3>> hidden_;
    lf::Ref<lf::Image> backdrop_;
};
