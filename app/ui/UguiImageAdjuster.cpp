#include "app/ui/UguiImageAdjuster.h"

#include "app/core/GameManager.h"

namespace Tamsel::Quillo14 {

bool UguiImageAdjuster::japanese() const {
    return GameManager::isJA();
}

}  // namespace Tamsel::Quillo14
