#pragma once

#include <string_view>

namespace dolmix::web {

// What the page says beyond the board itself. They live in the generated page, hidden until
// needed, so that every glyph they use is in the subset font.
struct PageText {
    std::string_view id;
    std::string_view text;
};

inline constexpr PageText pageTexts[] = {
    {"ended", "Peli on päättynyt. Lataa sivu uudelleen, niin uusi peli alkaa."},
    {"no-wasm", "Tämä selain ei osaa ajaa WebAssemblyä, joten Dolmixia ei voi pelata siinä."},
    {"load-failed", "Pelin moduulia ei saatu ladattua. Tarkista yhteys ja lataa sivu uudelleen."},
    {"core-error", "Pelissä tapahtui virhe, eikä peli voi jatkua. Lataa sivu uudelleen:"},
};

// Text2 shows the words "Paras tulos" and names Text1; it is named for what it is, a caption.
inline constexpr std::string_view captionName = "Otsikko";

// What a search engine or a shared link says of the page; the manifest says the same.
inline constexpr std::string_view pageDescription = "Viiden nopan peli yhdelle, kahdelle tai kolmelle pelaajalle";

}  // namespace dolmix::web
