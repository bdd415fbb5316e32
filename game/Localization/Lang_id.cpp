// Indonesia (id-ID): number and date conventions and the translations of the game's texts.
// Keys are the English texts exactly as the code passes them to tr().
#include <iterator>

#include "game/Localization/LanguagePack.h"

namespace ninefold::lang {
namespace {

// Makes Indonesian available as one constant pack, built from a private table of text pairs plus
// the formatting rules for numbers and dates. Control enters only through indonesian(), which ties
// the table to the pack. Some translations coincide: Continue and Resume are both "Lanjutkan", so
// code must compare keys, not translated text. The text "Level {0}" is the same in both languages
// but still has its own row. Its {0} marks where the number goes and must survive any rewording.
const Phrase kPhrases[] = {
    {" Coins", " Koin"},
    {"No moves left", "Tidak ada langkah lagi"},
    {"Keep going: a free bomb clears room on the board.", "Lanjutkan: bom gratis membuka ruang di papan."},
    {"Watch a video", "Tonton video"},
    {"Level up!", "Naik level!"},
    {"Reward", "Hadiah"},
    {"Collect", "Ambil"},
    {"Paused", "Dijeda"},
    {"Sound", "Suara"},
    {"Music", "Musik"},
    {"Continue", "Lanjutkan"},
    {"Resume", "Lanjutkan"},
    {"Home", "Beranda"},
    {"Leave Ninefold?", "Keluar dari Ninefold?"},
    {"Your game is saved. Come back soon!", "Permainan Anda tersimpan. Sampai jumpa lagi!"},
    {"Come back soon!", "Sampai jumpa lagi!"},
    {"Stay", "Tetap main"},
    {"Quit", "Keluar"},
    {"No internet connection", "Tidak ada koneksi internet"},
    {"Please check your connection and try again.", "Periksa koneksi Anda, lalu coba lagi."},
    {"OK", "OK"},
    {"Score", "Skor"},
    {"New best!", "Rekor baru!"},
    {"Challenge complete!", "Tantangan selesai!"},
    {"Another day, another win.", "Hari baru, kemenangan baru."},
    {"So close!", "Hampir saja!"},
    {"The board filled up before 96%.", "Papan penuh sebelum mencapai 96%."},
    {"New Game", "Permainan Baru"},
    {"Play Again", "Main Lagi"},
    {"Daily Challenge", "Tantangan Harian"},
    {"Nine cells start with counters. Clear lines through them to count them down.", "Sembilan kotak dimulai dengan penghitung. Hapus baris yang melewatinya untuk menurunkan hitungannya."},
    {"Reach 96% to complete the day.", "Capai 96% untuk menyelesaikan hari ini."},
    {"Let's play", "Ayo main"},
    {"Out of bombs", "Bom habis"},
    {"A bomb clears the area around any cell.", "Bom membersihkan area di sekitar kotak mana pun."},
    {"Tap a cell to use the bomb", "Ketuk kotak untuk memakai bom"},
    {"Combo!", "Kombo!"},
    {"Version", "Versi"},
    {"Your privacy", "Privasi Anda"},
    {"We use a few services to show ads and to learn how the game is played. Please read our privacy policy and accept it to start playing.", "Kami menggunakan beberapa layanan untuk menampilkan iklan dan mempelajari cara game dimainkan. Baca dan setujui kebijakan privasi kami untuk mulai bermain."},
    {"Privacy Policy", "Kebijakan Privasi"},
    {"Accept", "Terima"},
    {"Loading", "Memuat"},
    {"Settings", "Pengaturan"},
    {"Notifications", "Notifikasi"},
    {"Rate us", "Beri rating"},
    {"Share", "Bagikan"},
    {"Language", "Bahasa"},
    {"Privacy choices", "Pilihan privasi"},
    {"Play", "Main"},
    {"Hex", "Hex"},
    {"Best", "Terbaik"},
    {"Best Score", "Skor Terbaik"},
    {"Enjoying Ninefold?", "Suka Ninefold?"},
    {"Not really", "Kurang suka"},
    {"Love it!", "Suka banget!"},
    {"Something went wrong", "Terjadi kesalahan"},
    {"Try now", "Coba"},
    {"Later", "Nanti"},
    {"Close", "Tutup"},
    {"Level {0}", "Level {0}"},
    {"Yes", "Ya"},
    {"No", "Tidak"},
    {"Try our Sudoku!", "Coba Sudoku kami!"},
    {"A calm number puzzle from the makers of Ninefold. Free to play.", "Teka-teki angka yang santai dari pembuat Ninefold. Gratis dimainkan."},
    {"A quick rating in the store helps us a lot. Thank you!", "Rating singkat di toko sangat membantu kami. Terima kasih!"},
    {"I like it", "Saya suka"},
    {"Privacy options", "Opsi privasi"},
    {"The privacy options could not be shown. Please try again later.", "Opsi privasi tidak dapat ditampilkan. Coba lagi nanti."},
    {"Colour symbols", "Simbol warna"},
    {"Drop the square to fill the row", "Letakkan kotak untuk mengisi baris"},
    {"Now fill the column", "Sekarang isi kolomnya"},
    {"Fill the 3 × 3 square", "Isi kotak 3 × 3"},
};

}  // namespace

// The first call does the construction and later calls skip it, so the order in which languages
// are requested does not matter. The returned pack is const and shared, which lets several screens
// read it at once without copying or locking.
const LanguagePack& indonesian() {
  // The values are positional, so a new one has to go exactly where LanguagePack declares its
  // field. "." groups digits, as in 12.345, and the percent sign follows the number without a
  // space, which agrees with "96%" in the table. Indonesian capitalises month names within
  // sentences too, so both lists hold the same words, and both are still needed because each fills
  // its own field. Day 5 of March through "{d} {M}" gives "5 Maret".
  static const LanguagePack pack{
      "Indonesia",
      "id-ID",
      "Bahasa Indonesia",
      ".",
      1,
      "{0}%",
      {"Januari", "Februari", "Maret", "April", "Mei", "Juni", "Juli", "Agustus", "September", "Oktober", "November", "Desember"},
      {"Januari", "Februari", "Maret", "April", "Mei", "Juni", "Juli", "Agustus", "September", "Oktober", "November", "Desember"},
      "{d} {M}",
      "{d} {M} {y}",
      "",
      kPhrases,
      std::size(kPhrases),
  };
  // pack outlives the call because it is static, so this reference can be kept for as long as the
  // program runs.
  return pack;
}

}  // namespace ninefold::lang
