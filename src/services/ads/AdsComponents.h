#pragma once

/// Registers the ad managers and the ad video's overlay with their designer-set fields.
void RegisterAdsComponents();
