#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

/// The bot's ear on a body part: it writes down every contact start the part takes (what it hit
/// and how hard), so the bot can tell afterwards what a character died on. It only listens.
class BotContactProbe : public lf::Component {
public:
    struct Hit {
        int frame = 0;
        float impulse = 0.0f;  ///< newton seconds
        std::string other;     ///< name of the other collider's object
        lf::Ref<lf::GameObject> object;
        bool socket = false;  ///< the other object is tagged "Socket"
    };
    /// Contacts of the latest frames, oldest first (kept for about a second).
    std::vector<Hit> hits;

    void OnCollisionEnter(const lf::Collision& collision) override;
};
