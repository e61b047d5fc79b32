#pragma once

namespace sdk::ads {

enum class AdPosition { Top, Bottom };

}  // namespace sdk::ads
