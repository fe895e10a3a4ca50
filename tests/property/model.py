"""What the wallet must hold, worked out here from the rules of each dialog, never read back."""
import datetime

SKIN_PRICES = [0, 300, 500, 800]  # hub skins 1-4, in notes
EXCHANGES = [(10, 30), (18, 60), (40, 150), (70, 300)]  # diamonds -> notes, Button_change_1-4
ROW_PROPS = ["flash", "color", "hammer"]  # prop_1-3
ROW_PROP_KEYS = ["turkey_flash_num", "turkey_color_num", "turkey_hammer_num"]
ROW_PROP_PRICES = [60, 90, 120]  # jewels for three
ROW_SKIN_PRICES = [0, 150, 200, 300]  # pifu_1-4, in jewels
ROW_GIFT = 30
ROW_REVIVE = 20
STAR_PROP_KEYS = ["boom_property", "one_exch_property", "all_exch_property"]
STAR_COUNT_LABELS = ["StarBombCount", "StarOneCount", "StarAllCount"]
STAR_OFFER = 3
# The sign-in's days 1-7 (and on): notes, shields or the skin it makes owned.
SIGN_IN = [("notes", 15), ("notes", 20), ("shields", 1), ("notes", 25), ("shields", 2), ("notes", 35),
           ("skin", 2)]
MOST = 2**31 - 1  # every count stops here


def more(count, n):
    """A count after N more: it stops at MOST."""
    return min(MOST, count + n)


class Wallet:
    def __init__(self):
        self.notes = 0
        self.shields = 0
        self.skins = {1}
        self.skin_in_use = 1
        self.diamonds = 0
        self.jewels = 0
        self.row_props = [0, 0, 0]
        self.row_skins = {0}
        self.row_skin_in_use = 0
        self.gift_taken = False
        self.gift_day = 1
        self.day = 1
        self.star_props = [0, 0, 0]
        self.stamped_day = None  # the day "LastDate_Login" names: the sign-in was taken or set aside
        self.run_first = None  # the day the sign-in's run began
        self.run_claims = set()  # the days of the run that were claimed

    STARTS = ["everyday", "zero", "top"]

    @staticmethod
    def random_start(rng, start):
        """Everyday balances, every count at 0, or every count at or just below the top."""
        wallet = Wallet()
        if start == "zero":
            return wallet
        if start == "top":
            near_top = lambda: MOST - rng.choice([0, 1, rng.randrange(2, 400)])
            wallet.notes = near_top()
            wallet.shields = near_top()
            wallet.diamonds = rng.randrange(0, 150)
            wallet.jewels = near_top()
            wallet.row_props = [near_top() for _ in ROW_PROPS]
            wallet.star_props = [near_top() for _ in STAR_PROP_KEYS]
            return wallet
        wallet.notes = rng.choice([0, rng.randrange(0, 1200), 299, 300, 500])
        wallet.shields = rng.randrange(0, 5)
        wallet.diamonds = rng.choice([0, 9, 10, 17, 18, rng.randrange(0, 150)])
        wallet.jewels = rng.choice([0, 19, 20, 59, 60, rng.randrange(0, 400)])
        wallet.row_props = [rng.randrange(0, 3) for _ in ROW_PROPS]
        wallet.star_props = [rng.randrange(0, 3) for _ in STAR_PROP_KEYS]
        return wallet

    def date(self):
        return datetime.date(2026, 6, 1) + datetime.timedelta(days=self.day - 1)

    def currency_keys(self):
        return ["system_prop_1", "system_prop_2", "turkey_zuanshi"] + ROW_PROP_KEYS + STAR_PROP_KEYS

    def start_lines(self):
        """The balances a seed starts with, written before the first segment's first step."""
        lines = [f"setting int system_prop_1 {self.notes}", f"setting int system_prop_2 {self.shields}"]
        lines += [f"setting int system_prop_{skin + 2} 0" for skin in (2, 3, 4)]
        lines += ["setting bool turkey_newPlayer true", "setting bool is_new_player true",
                  f"setting int turkey_zuanshi {self.jewels}", "setting int turkey_skinNum 0",
                  f"setting int theyear 2026", "setting int themonth 6", f"setting int theday {self.day}",
                  "setting bool isCanget false"]
        lines += [f"setting int skyArray{skin} {1 if skin == 0 else 0}" for skin in range(4)]
        lines += [f"setting int {key} {n}" for key, n in zip(ROW_PROP_KEYS, self.row_props)]
        lines += [f"setting int {key} {n}" for key, n in zip(STAR_PROP_KEYS, self.star_props)]
        return lines

    def store_lines(self):
        """Every wallet key as the store must hold it."""
        lines = [f"expect setting system_prop_1 {self.notes}", f"expect setting system_prop_2 {self.shields}"]
        lines += [f"expect setting system_prop_{skin + 2} {-1 if skin in self.skins else 0}" for skin in range(1, 5)]
        lines += [f"expect setting isSelect {self.skin_in_use}", f"expect setting UseSkin {self.skin_in_use}",
                  f"expect setting turkey_zuanshi {self.jewels}",
                  f"expect setting turkey_skinNum {self.row_skin_in_use}",
                  f"expect setting isCanget {'true' if self.gift_taken else 'false'}"]
        lines += [f"expect setting skyArray{skin} {1 if skin in self.row_skins else 0}" for skin in range(4)]
        lines += [f"expect setting {key} {n}" for key, n in zip(ROW_PROP_KEYS, self.row_props)]
        lines += [f"expect setting {key} {n}" for key, n in zip(STAR_PROP_KEYS, self.star_props)]
        lines += [f"expect setting {key} >= 0" for key in self.currency_keys()]
        lines += [f"expect setting {key} <= {MOST}" for key in self.currency_keys()]
        return lines

    def enter_row_hall(self):
        if self.gift_day != self.day:
            self.gift_day = self.day
            self.gift_taken = False

    def sign_in(self):
        """The sign-in claimed today: the reward of the run's day, its run begun again after a gap."""
        gap = self.run_first is not None and (self.day < self.run_first or
                                              (self.day > self.run_first and self.day - 1 not in self.run_claims))
        if self.run_first is None or gap:
            self.run_first, self.run_claims = self.day, set()
        kind, count = SIGN_IN[min(self.day - self.run_first, len(SIGN_IN) - 1)]
        self.run_claims.add(self.day)
        self.stamped_day = self.day
        if kind == "notes":
            self.notes = more(self.notes, count)
        elif kind == "shields":
            self.shields = more(self.shields, count)
        else:
            self.skins.add(count)
