// Turkish (tr-TR): number and date conventions and the translations of the game's texts.
// Keys are the English texts exactly as the code passes them to tr().
#include <iterator>

#include "game/Localization/LanguagePack.h"

namespace ninefold::lang {
namespace {

// Holds the Turkish texts in a table and hands them out, with the number and date rules, as one
// LanguagePack. turkish() builds the pack around kPhrases, and languagePacks() puts its address in
// the language list, from which findLanguage() picks it by name. A row pairs an English key with
// its text, so a key must change together with the call that passes it. Placeholders such as {0}
// must survive in the translation. Case endings follow the spoken number: 96 takes %96'ya, but 95
// would take %95'e, so a new figure can need a new ending.
const Phrase kPhrases[] = {
    {" Coins", " Altın"},
    {"No moves left", "Hamle kalmadı"},
    {"Keep going: a free bomb clears room on the board.", "Devam et: Ücretsiz bomba tahtada yer açar."},
    {"Watch a video", "Video izle"},
    {"Level up!", "Seviye atladın!"},
    {"Reward", "Ödül"},
    {"Collect", "Topla"},
    {"Paused", "Duraklatıldı"},
    {"Sound", "Ses"},
    {"Music", "Müzik"},
    {"Continue", "Devam Et"},
    {"Resume", "Devam et"},
    {"Home", "Ana Menü"},
    {"Leave Ninefold?", "Ninefold'dan çıkılsın mı?"},
    {"Your game is saved. Come back soon!", "Oyunun kaydedildi. Yine bekleriz!"},
    {"Come back soon!", "Yine bekleriz!"},
    {"Stay", "Kal"},
    {"Quit", "Çık"},
    {"No internet connection", "İnternet bağlantısı yok"},
    {"Please check your connection and try again.", "Lütfen bağlantını kontrol edip tekrar dene."},
    {"OK", "Tamam"},
    {"Score", "Skor"},
    {"New best!", "Yeni rekor!"},
    {"Challenge complete!", "Görev tamamlandı!"},
    {"Another day, another win.", "Yeni gün, yeni zafer."},
    {"So close!", "Çok yaklaştın!"},
    {"The board filled up before 96%.", "Tahta %96'ya ulaşmadan doldu."},
    {"New Game", "Yeni Oyun"},
    {"Play Again", "Tekrar Oyna"},
    {"Daily Challenge", "Günlük Görev"},
    {"Nine cells start with counters. Clear lines through them to count them down.", "Dokuz karede sayaç var. Sayaçları azaltmak için bu karelerden geçen sıraları temizle."},
    {"Reach 96% to complete the day.", "Günü tamamlamak için %96'ya ulaş."},
    {"Let's play", "Hadi oynayalım"},
    {"Out of bombs", "Bomba kalmadı"},
    {"A bomb clears the area around any cell.", "Bomba, seçtiğin karenin çevresini temizler."},
    {"Tap a cell to use the bomb", "Bombayı kullanmak için bir kareye dokun"},
    {"Combo!", "Kombo!"},
    {"Version", "Sürüm"},
    {"Your privacy", "Gizliliğin"},
    {"We use a few services to show ads and to learn how the game is played. Please read our privacy policy and accept it to start playing.", "Reklam göstermek ve oyunun nasıl oynandığını anlamak için birkaç hizmet kullanıyoruz. Oynamaya başlamak için lütfen gizlilik politikamızı okuyup kabul et."},
    {"Privacy Policy", "Gizlilik Politikası"},
    {"Accept", "Kabul et"},
    {"Loading", "Yükleniyor"},
    {"Settings", "Ayarlar"},
    {"Notifications", "Bildirimler"},
    {"Rate us", "Bizi değerlendir"},
    {"Share", "Paylaş"},
    {"Language", "Dil"},
    {"Privacy choices", "Gizlilik seçenekleri"},
    {"Play", "Oyna"},
    {"Hex", "Altıgen"},
    {"Best", "En İyi"},
    {"Best Score", "En Yüksek Skor"},
    {"Enjoying Ninefold?", "Ninefold'u sevdin mi?"},
    {"Not really", "Pek değil"},
    {"Love it!", "Bayıldım!"},
    {"Something went wrong", "Bir sorun oluştu"},
    {"Try now", "Şimdi Dene"},
    {"Later", "Sonra"},
    {"Close", "Kapat"},
    {"Level {0}", "Seviye {0}"},
    {"Yes", "Evet"},
    {"No", "Hayır"},
    {"Try our Sudoku!", "Sudoku oyunumuzu dene!"},
    {"A calm number puzzle from the makers of Ninefold. Free to play.", "Ninefold'un yapımcılarından sakin bir sayı bulmacası. Ücretsiz oyna."},
    {"A quick rating in the store helps us a lot. Thank you!", "Mağazada kısa bir değerlendirme bize çok yardımcı olur. Teşekkürler!"},
    {"I like it", "Beğendim"},
    {"Privacy options", "Gizlilik seçenekleri"},
    {"The privacy options could not be shown. Please try again later.", "Gizlilik seçenekleri gösterilemedi. Lütfen daha sonra tekrar dene."},
    {"Colour symbols", "Renk simgeleri"},
    {"Drop the square to fill the row", "Sırayı doldurmak için kareyi bırak"},
    {"Now fill the column", "Şimdi sütunu doldur"},
    {"Fill the 3 × 3 square", "3 × 3 kareyi doldur"},
};

}  // namespace

// The function-local static gives one pack for the whole run, so the address kept by
// languagePacks() stays valid. The pack's own pointer to kPhrases does too, since that array also
// has static storage.
const LanguagePack& turkish() {
  // The values are matched to the fields of LanguagePack by position, and neighbouring strings
  // share a type, so two swapped ones would still compile. With the separator "." and a minimum of
  // 1, 1234 is written 1.234. The percent pattern puts the sign first, so 96 gives %96, as in the
  // phrases. Turkish month names stay the same inside a date, hence two equal lists: day 5 of
  // month 3 becomes 5 Mart. The empty suffix leaves the first of a month as a plain 1.
  static const LanguagePack pack{
      "Turkish",
      "tr-TR",
      "Türkçe",
      ".",
      1,
      "%{0}",
      {"Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran", "Temmuz", "Ağustos", "Eylül", "Ekim", "Kasım", "Aralık"},
      {"Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran", "Temmuz", "Ağustos", "Eylül", "Ekim", "Kasım", "Aralık"},
      "{d} {M}",
      "{d} {M} {y}",
      "",
      kPhrases,
      std::size(kPhrases),
  };
  return pack;
}

}  // namespace ninefold::lang
