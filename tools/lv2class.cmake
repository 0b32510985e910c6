# Declares the plug-in's LV2 classes in the description JUCE generates, which names only lv2:Plugin,
# so that hosts file VelmoraFX with their delays and reverbs. Run after every build of the bundle:
#   cmake -Dttl=.../VelmoraFX.lv2/dsp.ttl -P lv2class.cmake
file(READ "${ttl}" text)
string(REPLACE "\ta lv2:Plugin ;" "\ta lv2:Plugin , lv2:DelayPlugin , lv2:ReverbPlugin ;" text "${text}")
file(WRITE "${ttl}" "${text}")
