# Every setting of a build, read by the desktop's CMakeLists.txt and by the web edition's, so
# both builds carry the same values: include() it after project(), then add
# ${CMAKE_BINARY_DIR}/generated to the include path of whatever reads geez/BuildSettings.h.

option(GEEZ_ADS "Show the lesson cards of the advertising component" ON)

# The maker's web addresses and the share title, set for a release build; the defaults point
# at the reserved example.org domain.
set(GEEZ_STORE_URL "https://example.org/geez-drop/store" CACHE STRING "The game's page in the app store")
set(GEEZ_DEVELOPER_URL "https://example.org/geez-drop/developer" CACHE STRING "The maker's developer page in the app store")
set(GEEZ_YOUTUBE_URL "https://example.org/geez-drop/youtube" CACHE STRING "The maker's video channel, with its subscribe prompt")
set(GEEZ_FACEBOOK_URL "https://example.org/geez-drop/facebook" CACHE STRING "The maker's Facebook page")
set(GEEZ_TELEGRAM_URL "https://example.org/geez-drop/telegram" CACHE STRING "The maker's Telegram channel")
set(GEEZ_INSTAGRAM_URL "https://example.org/geez-drop/instagram" CACHE STRING "The maker's Instagram page")
set(GEEZ_TWITTER_URL "https://example.org/geez-drop/twitter" CACHE STRING "The maker's Twitter page")
set(GEEZ_WEBSITE_URL "https://example.org/geez-drop/" CACHE STRING "The maker's web site")
set(GEEZ_PRIVACY_URL "https://example.org/geez-drop/privacy" CACHE STRING "The privacy policy on the maker's web site")
set(GEEZ_SHARE_TITLE "ግዕዝ ድሮፕ Ge'ez Drop Ethiopian Mobile Game" CACHE STRING "The title of a shared invitation")
# The game's entries on the game-services platform: one leaderboard and five achievements.
set(GEEZ_LEADERBOARD_SCORE_ID "CgkIlocalLB0000001" CACHE STRING "The leaderboard of best scores")
set(GEEZ_ACHIEVEMENT_SIGN_IN_ID "CgkIlocalAC0000001" CACHE STRING "The achievement for signing in")
set(GEEZ_ACHIEVEMENT_REACH1000_ID "CgkIlocalAC0000002" CACHE STRING "The achievement for 1000 points in one game")
set(GEEZ_ACHIEVEMENT_REACH10000_ID "CgkIlocalAC0000003" CACHE STRING "The achievement for 10000 points in one game")
set(GEEZ_ACHIEVEMENT_REACH20000_ID "CgkIlocalAC0000004" CACHE STRING "The achievement for 20000 points in one game")
set(GEEZ_ACHIEVEMENT_REACH30000_ID "CgkIlocalAC0000005" CACHE STRING "The achievement for 30000 points in one game")
# Where the players of this build are, as far as advertising consent goes: "eea" asks every
# new player for consent, "other" does not. The command line's --consent-region overrides it.
set(GEEZ_CONSENT_REGION "other" CACHE STRING "Where consent for the game's cards is asked: eea or other")
set_property(CACHE GEEZ_CONSENT_REGION PROPERTY STRINGS eea other)
if(NOT GEEZ_CONSENT_REGION MATCHES "^(eea|other)$")
  message(FATAL_ERROR "GEEZ_CONSENT_REGION is '${GEEZ_CONSENT_REGION}'; it must be eea or other")
endif()
# The advertising component's ad units (a build may leave them empty: the loads then fail and
# say so), and how often the desktop's lesson cards may show, in seconds.
set(GEEZ_BANNER_UNIT_ID "house-lesson-banner" CACHE STRING "The ad unit of the banner")
set(GEEZ_INTERSTITIAL_UNIT_ID "house-quiz-card" CACHE STRING "The ad unit of the interstitial")
set(GEEZ_APP_OPEN_UNIT_ID "house-welcome-card" CACHE STRING "The ad unit of the app-open ad")
set(GEEZ_INTERSTITIAL_CAP_SECONDS "180" CACHE STRING "At most one quiz card in this many seconds")
set(GEEZ_APP_OPEN_CAP_SECONDS "3600" CACHE STRING "At most one welcome-back card in this many seconds")
# Every setting above, the version with them, in one generated header that only the files
# reading a setting include: changing one rebuilds those files, not the whole game. A value that
# would break the header's C++ (a quote or a backslash in a text, a cap that is no number) stops
# the configuration here instead.
foreach(setting GEEZ_STORE_URL GEEZ_DEVELOPER_URL GEEZ_YOUTUBE_URL GEEZ_FACEBOOK_URL GEEZ_TELEGRAM_URL
                GEEZ_INSTAGRAM_URL GEEZ_TWITTER_URL GEEZ_WEBSITE_URL GEEZ_PRIVACY_URL GEEZ_SHARE_TITLE
                GEEZ_LEADERBOARD_SCORE_ID GEEZ_ACHIEVEMENT_SIGN_IN_ID GEEZ_ACHIEVEMENT_REACH1000_ID
                GEEZ_ACHIEVEMENT_REACH10000_ID GEEZ_ACHIEVEMENT_REACH20000_ID
                GEEZ_ACHIEVEMENT_REACH30000_ID GEEZ_BANNER_UNIT_ID GEEZ_INTERSTITIAL_UNIT_ID
                GEEZ_APP_OPEN_UNIT_ID)
  if("${${setting}}" MATCHES "[\"\\]")
    message(FATAL_ERROR "${setting} is '${${setting}}'; it may hold no quote or backslash")
  endif()
endforeach()
foreach(setting GEEZ_INTERSTITIAL_CAP_SECONDS GEEZ_APP_OPEN_CAP_SECONDS)
  if(NOT "${${setting}}" MATCHES "^[0-9]+$")
    message(FATAL_ERROR "${setting} is '${${setting}}'; it must be a whole number of seconds")
  endif()
endforeach()
if(GEEZ_ADS)
  set(GEEZ_ADS_VALUE 1)
else()
  set(GEEZ_ADS_VALUE 0)
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildSettings.h.in ${CMAKE_BINARY_DIR}/generated/geez/BuildSettings.h @ONLY)
