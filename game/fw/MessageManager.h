#pragma once

#include <deque>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lf {
class GameObject;
class RectTransform;
}  // namespace lf

/// Shows short text messages (toasts) for 1.5 s of real time, sized to their text, and
/// switches the loading indicator. Toast instances are pooled: never destroyed, only
/// deactivated and queued for the next message.
class MessageManager : public lf::Component {
public:
    /// The registered manager (the last one created wins).
    static lf::Ref<MessageManager> I;

    /// This object's own rect.
    lf::Ref<lf::RectTransform> rectTransform;
    /// The toast template: a rect with a Text on itself or below it.
    lf::Ref<lf::GameObject> msgPrefab;
    /// Idle toast instances, oldest first.
    std::deque<lf::Ref<lf::GameObject>> msgPool;
    /// The loading indicator; may be empty.
    lf::Ref<lf::GameObject> loading;

    /// Shows `content` as a toast.
    void Msg(const std::string& content);
    /// Switches the loading indicator on (nothing without one).
    void ShowLoading();
    /// Switches the loading indicator off (nothing without one).
    void HideLoading();

    /// The size of a toast whose text is `preferredWidth` wide on one line, drawn at
    /// `fontSize` with the line spacing value `lineSpacing`: 10 units of margin around a text
    /// that breaks into a new line for every started 650 units of width.
    static glm::vec2 ToastSize(float preferredWidth, int fontSize, float lineSpacing);

    void Awake() override;
};
