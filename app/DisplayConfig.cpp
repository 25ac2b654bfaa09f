// Choice of the art resolution set by the frame height.
#include "app/DisplayConfig.h"

const ResolutionSet& chooseResolutionSet(float frameHeight)
{
    if (frameHeight > kHDResource.size.height) return kHDRResource;
    if (frameHeight > kSDResource.size.height) return kHDResource;
    return kSDResource;
}

float contentScaleFactorOf(const ResolutionSet& set)
{
    return set.size.height / kDesignResolutionSize.height;
}
