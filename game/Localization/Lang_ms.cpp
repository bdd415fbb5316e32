// Malay (ms-MY): number and date conventions and the translations of the game's texts.
// Keys are the English texts exactly as the code passes them to tr().
#include <iterator>

#include "game/Localization/LanguagePack.h"

namespace ninefold::lang {
namespace {

// Contains the Malay translations and formatting rules and offers them to the game as a single
// read-only pack. The table is reached through that pack, as a pointer with a row count, and its
// rows follow no alphabetical order. Privacy choices and Privacy options both read "Pilihan
// privasi", so two keys may lead to one text. The × in "3 × 3" is the multiplication sign, not the
// letter x, in the key as well as in the translation; typing an x in the key would make it a
// different text.
const Phrase kPhrases[] = {
    {" Coins", " Syiling"},
    {"No moves left", "Tiada langkah lagi"},
    {"Keep going: a free bomb clears room on the board.", "Teruskan: bom percuma mengosongkan ruang di papan."},
    {"Watch a video", "Tonton video"},
    {"Level up!", "Naik tahap!"},
    {"Reward", "Ganjaran"},
    {"Collect", "Kutip"},
    {"Paused", "Dijeda"},
    {"Sound", "Bunyi"},
    {"Music", "Muzik"},
    {"Continue", "Teruskan"},
    {"Resume", "Sambung"},
    {"Home", "Utama"},
    {"Leave Ninefold?", "Keluar dari Ninefold?"},
    {"Your game is saved. Come back soon!", "Permainan anda telah disimpan. Jumpa lagi!"},
    {"Come back soon!", "Jumpa lagi!"},
    {"Stay", "Terus main"},
    {"Quit", "Keluar"},
    {"No internet connection", "Tiada sambungan internet"},
    {"Please check your connection and try again.", "Sila semak sambungan anda dan cuba lagi."},
    {"OK", "OK"},
    {"Score", "Skor"},
    {"New best!", "Rekod baharu!"},
    {"Challenge complete!", "Cabaran selesai!"},
    {"Another day, another win.", "Hari baharu, kemenangan baharu."},
    {"So close!", "Hampir berjaya!"},
    {"The board filled up before 96%.", "Papan penuh sebelum mencapai 96%."},
    {"New Game", "Permainan Baharu"},
    {"Play Again", "Main Lagi"},
    {"Daily Challenge", "Cabaran Harian"},
    {"Nine cells start with counters. Clear lines through them to count them down.", "Sembilan petak bermula dengan pembilang. Kosongkan baris yang melaluinya untuk mengurangkan kiraannya."},
    {"Reach 96% to complete the day.", "Capai 96% untuk melengkapkan hari ini."},
    {"Let's play", "Jom main"},
    {"Out of bombs", "Bom habis"},
    {"A bomb clears the area around any cell.", "Bom mengosongkan kawasan sekeliling mana-mana petak."},
    {"Tap a cell to use the bomb", "Ketik petak untuk guna bom"},
    {"Combo!", "Kombo!"},
    {"Version", "Versi"},
    {"Your privacy", "Privasi anda"},
    {"We use a few services to show ads and to learn how the game is played. Please read our privacy policy and accept it to start playing.", "Kami menggunakan beberapa perkhidmatan untuk memaparkan iklan dan memahami cara permainan dimainkan. Sila baca dan terima dasar privasi kami untuk mula bermain."},
    {"Privacy Policy", "Dasar Privasi"},
    {"Accept", "Terima"},
    {"Loading", "Memuatkan"},
    {"Settings", "Tetapan"},
    {"Notifications", "Pemberitahuan"},
    {"Rate us", "Nilai kami"},
    {"Share", "Kongsi"},
    {"Language", "Bahasa"},
    {"Privacy choices", "Pilihan privasi"},
    {"Play", "Main"},
    {"Hex", "Hex"},
    {"Best", "Terbaik"},
    {"Best Score", "Skor Terbaik"},
    {"Enjoying Ninefold?", "Seronok main Ninefold?"},
    {"Not really", "Tidak sangat"},
    {"Love it!", "Suka sangat!"},
    {"Something went wrong", "Ada masalah berlaku"},
    {"Try now", "Cuba"},
    {"Later", "Nanti"},
    {"Close", "Tutup"},
    {"Level {0}", "Tahap {0}"},
    {"Yes", "Ya"},
    {"No", "Tidak"},
    {"Try our Sudoku!", "Cuba Sudoku kami!"},
    {"A calm number puzzle from the makers of Ninefold. Free to play.", "Teka-teki nombor yang santai daripada pembuat Ninefold. Percuma untuk dimainkan."},
    {"A quick rating in the store helps us a lot. Thank you!", "Penilaian pantas di gedung aplikasi amat membantu kami. Terima kasih!"},
    {"I like it", "Saya suka"},
    {"Privacy options", "Pilihan privasi"},
    {"The privacy options could not be shown. Please try again later.", "Pilihan privasi tidak dapat dipaparkan. Sila cuba lagi nanti."},
    {"Colour symbols", "Simbol warna"},
    {"Drop the square to fill the row", "Letakkan petak untuk memenuhkan baris"},
    {"Now fill the column", "Sekarang penuhkan lajur"},
    {"Fill the 3 × 3 square", "Penuhkan petak 3 × 3"},
};

}  // namespace

// Creates the pack the first time Malay is requested and returns that instance from then on. The
// function takes no arguments and reads no settings, so its result cannot depend on when it is
// called or on which language is active.
const LanguagePack& malay() {
  // Each value lands in the field at the same position, so the two month lists and the two date
  // patterns must keep their places. "," groups digits, as in 12,345. Malay writes month names
  // with a capital in running text, so the lists are equal; a spelling change has to be made in
  // both. Day 5 of March through "{d} {M}" gives "5 Mac", and "{d} {M} {y}" adds the year after a
  // space.
  static const LanguagePack pack{
      "Malay",
      "ms-MY",
      "Bahasa Melayu",
      ",",
      1,
      "{0}%",
      {"Januari", "Februari", "Mac", "April", "Mei", "Jun", "Julai", "Ogos", "September", "Oktober", "November", "Disember"},
      {"Januari", "Februari", "Mac", "April", "Mei", "Jun", "Julai", "Ogos", "September", "Oktober", "November", "Disember"},
      "{d} {M}",
      "{d} {M} {y}",
      "",
      kPhrases,
      std::size(kPhrases),
  };
  // Returning by reference avoids copying the pack and is valid because the static object exists
  // until the program shuts down.
  return pack;
}

}  // namespace ninefold::lang
