# Completes the LV2 description JUCE generates. Run after every build of the bundle:
#   cmake -Dttl=.../VelmoraFX.lv2/dsp.ttl -P lv2description.cmake
# - The plug-in classes: JUCE names only lv2:Plugin. Hosts file VelmoraFX with their delays and
#   reverbs; where they show one class they take the first URI in lilv's order, which is
#   alphabetical rather than the order written here, so they show "Delay Plugin", the class a user
#   looking for this rack of delays and reverb browses under.
# - The maintainer's e-mail: JUCE writes the bare address as an IRI, which resolves against the
#   description file itself; a mailto link is what hosts can open.
# - The choices' scale points: JUCE gives them normalised values (0, 0.5, 1 for three choices), but
#   hosts send and receive a choice as its index (its plain value), so a host would pick the wrong
#   choice and show raw numbers. Each scale point's value becomes its index.
# - Units: JUCE writes none. Each parameter whose name ends in its unit gets that unit, as its value
#   texts show it; the reverb's decay, named in milliseconds, is held in seconds.
cmake_minimum_required(VERSION 3.22)
file(READ "${ttl}" text)
string(REPLACE "\ta lv2:Plugin ;" "\ta lv2:Plugin , lv2:DelayPlugin , lv2:ReverbPlugin ;" text "${text}")
string(REGEX REPLACE "foaf:mbox <([^:>]+@[^>]+)>" "foaf:mbox <mailto:\\1>" text "${text}")

set(numbered "")
while(TRUE)
  string(FIND "${text}" "\tlv2:scalePoint [" start)
  if(start EQUAL -1)
    break()
  endif()
  string(SUBSTRING "${text}" 0 ${start} head)
  string(SUBSTRING "${text}" ${start} -1 text)
  string(FIND "${text}" "] .\n" end)
  string(SUBSTRING "${text}" 0 ${end} points)
  string(SUBSTRING "${text}" ${end} -1 text)
  string(APPEND numbered "${head}")
  set(index 0)
  while(TRUE)
    string(FIND "${points}" "rdf:value " at)
    if(at EQUAL -1)
      break()
    endif()
    math(EXPR after "${at} + 10")
    string(SUBSTRING "${points}" 0 ${after} before)
    string(SUBSTRING "${points}" ${after} -1 points)
    string(FIND "${points}" " ;" value_end)
    string(SUBSTRING "${points}" ${value_end} -1 points)
    string(APPEND numbered "${before}${index}")
    math(EXPR index "${index} + 1")
  endwhile()
  string(APPEND numbered "${points}")
endwhile()
set(text "${numbered}${text}")

string(REGEX REPLACE "\n\trdfs:label \"([^\"\n]*%[^\"\n]*)\" ;\n" "\n\trdfs:label \"\\1\" ;\n\tunits:unit units:pc ;\n" text "${text}")
foreach(unit ms Hz dB)
  string(TOLOWER ${unit} lv2unit)
  string(REGEX REPLACE "\n\trdfs:label \"([^\"\n]* ${unit})\" ;\n" "\n\trdfs:label \"\\1\" ;\n\tunits:unit units:${lv2unit} ;\n" text "${text}")
endforeach()
string(REPLACE "\"Decay ms\" ;\n\tunits:unit units:ms ;" "\"Decay ms\" ;\n\tunits:unit units:s ;" text "${text}")
file(WRITE "${ttl}" "${text}")
