# Completes the LV2 description JUCE generates. Run after every build of the bundle:
#   cmake -Dttl=.../VelmoraFX.lv2/dsp.ttl -P lv2description.cmake
# - The plug-in classes: JUCE names only lv2:Plugin. Hosts file VelmoraFX with their delays and
#   reverbs; where they show one class they take the first URI in lilv's order, which is
#   alphabetical rather than the order written here, so they show "Delay Plugin", the class a user
#   looking for this rack of delays and reverb browses under.
# - The maintainer's e-mail: JUCE writes the bare address as an IRI, which resolves against the
#   description file itself; a mailto link is what hosts can open.
file(READ "${ttl}" text)
string(REPLACE "\ta lv2:Plugin ;" "\ta lv2:Plugin , lv2:DelayPlugin , lv2:ReverbPlugin ;" text "${text}")
string(REGEX REPLACE "foaf:mbox <([^:>]+@[^>]+)>" "foaf:mbox <mailto:\\1>" text "${text}")
file(WRITE "${ttl}" "${text}")
